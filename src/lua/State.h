#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

namespace lua {

namespace detail {
class Anchor;
}
class Registry;
class ApiDescription;

// The main Lua state of the run. Owns the lua_State, the registered classes and the source
// loader. Every call into Lua that the layer makes checks that it runs on the thread that
// created the state; other threads are refused with an error line and a default result.
class State {
  public:
    // The host's source loader: the name exactly as a script or the host wrote it ("auto_update",
    // a dotted require name) to the source bytes, or nothing when there is no such script.
    using SourceLoader =
        std::function<std::optional<std::vector<std::byte>>(const std::string& name)>;

    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The state of the run, or nullptr when none exists. Only one exists at a time.
    static State* Main();
    // The State that owns L (any of its threads).
    static State& From(lua_State* L) { return **static_cast<State**>(lua_getextraspace(L)); }

    lua_State* L() const { return L_; }
    // True on the main thread; otherwise logs that `operation` was refused.
    bool Enter(std::string_view operation) const;
    const std::shared_ptr<detail::Anchor>& SharedAnchor() const { return anchor_; }

    Registry& Classes() { return *registry_; }
    const Registry& Classes() const { return *registry_; }
    ApiDescription& Api();
    const ApiDescription& Api() const;
    // Lua annotations of every registered class, for script editors.
    void DumpApi(std::ostream& out) const;

    // The standard libraries, with `require` going through the source loader only.
    void OpenBaseLibraries();
    // The layer's own: the `json` module and the `ByteBuffer` class.
    void OpenExtendedLibraries();

    void SetSourceLoader(SourceLoader loader) { loader_ = std::move(loader); }
    // Precompiled chunks are refused unless allowed: a malformed one can crash the VM.
    void SetBinaryChunksAllowed(bool allowed) { binaryChunks_ = allowed; }

    // Loads `name` through the source loader and runs it, then calls the global function `main`
    // (no arguments) if the script defined one. Errors are logged; false when anything failed.
    bool DoScript(const std::string& name);
    // Runs a chunk of source text; errors are logged with their traceback.
    bool DoString(std::string_view code, const std::string& chunkName = "=host");

    enum class Load { Loaded, NotFound, Failed };
    // Pushes the chunk of `name` (Loaded) or an error message (Failed) onto L, the main state or
    // the coroutine that asks; nothing for NotFound.
    Load LoadScript(lua_State* L, const std::string& name) noexcept;

  private:
    lua_State* L_;
    std::shared_ptr<detail::Anchor> anchor_;
    std::unique_ptr<Registry> registry_;
    SourceLoader loader_;
    bool binaryChunks_ = false;
};

}  // namespace lua
