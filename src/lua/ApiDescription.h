#pragma once

#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lua/Error.h"

namespace lua {

enum class MemberKind {
    Constructor,
    StaticFunction,
    Method,
    Field,
    StaticField,
    Constant,
    MetaMethod
};
enum class Access { ReadWrite, ReadOnly, WriteOnly };

inline constexpr Access ReadWrite = Access::ReadWrite;
inline constexpr Access ReadOnly = Access::ReadOnly;
inline constexpr Access WriteOnly = Access::WriteOnly;

// A parameter's name, and what it means where the name and type do not say it.
struct ParamDoc {
    ParamDoc(const char* name) : name(name) {}
    ParamDoc(const char* name, const char* text) : name(name), text(text) {}
    std::string name;
    std::string text;
};

// What a registration tells script authors: one line about the member and, for callables, the
// names of the parameters in order (the object of a method is not one of them):
//
//   .Static("GetInt", &GamePrefs::GetInt,
//           {"Reads an integer.", {"key", {"defaultValue", "given when unset"}}})
//   .Field("Progress", &UpdaterHander::Progress, "Progress of the stage, 0 to 1.")
struct Doc {
    Doc() = default;
    Doc(const char* summary, std::initializer_list<ParamDoc> params = {})
        : summary(summary), params(params) {}
    std::string summary;
    std::vector<ParamDoc> params;
};

// One callable form of a member. Types are resolved to script names only when asked.
struct ApiSignature {
    std::vector<detail::TypeNameFn> params;
    detail::TypeNameFn result = nullptr;  // nullptr: returns nothing
    std::vector<ParamDoc> names;          // empty, or one per parameter
    std::string summary;                  // this form's own line
};

struct ApiMember {
    std::string name;
    MemberKind kind;
    std::vector<ApiSignature> overloads;  // callables
    detail::TypeNameFn type = nullptr;    // fields and constants
    Access access = Access::ReadWrite;
    std::string summary;

    void Describe(const Doc& doc);
};

struct ApiClass {
    std::string name;
    std::string summary;
    bool isEnum = false;
    std::vector<detail::TypeNameFn> bases;
    std::vector<ApiMember> members;
    std::vector<std::pair<std::string, long long>> enumValues;

    const ApiMember* Find(std::string_view member) const;
    ApiMember& Member(std::string_view member, MemberKind kind);
    // Adds a callable form of a member with its documentation. Throws std::logic_error, adding
    // nothing, when the names do not fit the parameters, so no registration describes a call it
    // does not take.
    void AddOverload(std::string_view member, MemberKind kind, ApiSignature signature,
                     const Doc& doc);
    std::vector<std::string> MemberNames() const;
};

// Everything registered, in registration order. Built by the registrations themselves, so the
// annotations and the member checks cannot drift from what scripts can reach.
class ApiDescription {
  public:
    explicit ApiDescription(const Registry& registry) : registry_(registry) {}

    ApiClass& Class(std::string_view name, bool isEnum);
    const ApiClass* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ApiClass>>& Classes() const { return classes_; }
    std::string TypeName(detail::TypeNameFn fn) const;

    // Lua annotations (---@class, ---@field, ---@param, ---@return) of every registered class.
    void Dump(std::ostream& out) const;

  private:
    void DumpEnum(std::ostream& out, const ApiClass& c) const;
    void DumpClass(std::ostream& out, const ApiClass& c) const;
    void DumpCallable(std::ostream& out, const ApiClass& c, const ApiMember& m) const;
    std::string FunctionType(const ApiSignature& s) const;

    const Registry& registry_;
    std::vector<std::unique_ptr<ApiClass>> classes_;
};

}  // namespace lua
