#include "lua/ApiDescription.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <typeinfo>

namespace lua {

namespace detail {

// __cxa_demangle returns malloc memory, so the text is copied before the free. If it fails, the
// raw type.name() is used, and freeing the null pointer does nothing.
std::string CppTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace detail

namespace {

// "(read-only, static)" and the like; empty for an instance field that reads and writes.
std::string AccessNote(const ApiMember& m) {
    std::string note;
    if (m.access == Access::ReadOnly) note = "read-only";
    if (m.access == Access::WriteOnly) note = "write-only";
    if (m.kind != MemberKind::Field) note += note.empty() ? "static" : ", static";
    return note.empty() ? note : "(" + note + ")";
}

// The text after a name in an annotation: what it means, then any note, space-separated.
std::string Trailer(std::string_view text, std::string_view note = {}) {
    std::string out;
    for (std::string_view part : {text, note}) {
        if (!part.empty()) out += " " + std::string(part);
    }
    return out;
}

std::string ParamName(const ApiSignature& s, size_t i) {
    return i < s.names.size() ? s.names[i].name : "p" + std::to_string(i + 1);
}

std::string ParamList(const ApiSignature& s) {
    std::string out;
    for (size_t i = 0; i < s.params.size(); ++i)
        out += (i ? ", " : "") + ParamName(s, i);
    return out;
}

void Summary(std::ostream& out, std::string_view summary) {
    if (!summary.empty()) out << "--- " << summary << "\n";
}

// LuaLS operator names of the arithmetic metamethods.
const std::map<std::string, std::string, std::less<>>& Operators() {
    static const std::map<std::string, std::string, std::less<>> ops = {
        {"__add", "add"}, {"__sub", "sub"},      {"__mul", "mul"}, {"__div", "div"},
        {"__mod", "mod"}, {"__pow", "pow"},      {"__unm", "unm"}, {"__idiv", "idiv"},
        {"__len", "len"}, {"__concat", "concat"}};
    return ops;
}

// Declares the namespace tables above a dotted name once, so the annotations load.
void DeclareParents(std::ostream& out, std::string_view name, std::set<std::string>& declared) {
    // "Engine.UI.Button" gives Engine, then Engine.UI, outer table first; the last part is left to
    // the caller. The shared set keeps a later name from repeating them.
    for (auto dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
        std::string parent(name.substr(0, dot));
        if (declared.insert(parent).second) out << parent << " = " << parent << " or {}\n\n";
    }
}

}  // namespace

const ApiMember* ApiClass::Find(std::string_view member) const {
    for (const ApiMember& m : members) {
        if (m.name == member) return &m;
    }
    return nullptr;
}

ApiMember& ApiClass::Member(std::string_view member, MemberKind kind) {
    for (ApiMember& m : members) {
        if (m.name == member && m.kind == kind) return m;
    }
    members.push_back(ApiMember{std::string(member), kind, {}, nullptr, Access::ReadWrite, {}});
    return members.back();
}

void ApiClass::AddOverload(std::string_view member, MemberKind kind, ApiSignature signature,
                           const Doc& doc) {
    if (!doc.params.empty() && doc.params.size() != signature.params.size())
        throw std::logic_error((name.empty() ? "" : name + ".") + std::string(member) + ": " +
                               std::to_string(doc.params.size()) + " parameter name(s) for " +
                               std::to_string(signature.params.size()) + " parameter(s)");
    signature.names = doc.params;
    signature.summary = doc.summary;
    ApiMember& m = Member(member, kind);
    m.overloads.push_back(std::move(signature));
    m.Describe(doc);
}

void ApiMember::Describe(const Doc& doc) {
    if (summary.empty()) summary = doc.summary;
}

std::vector<std::string> ApiClass::MemberNames() const {
    std::vector<std::string> names;
    for (const ApiMember& m : members)
        names.push_back(m.name);
    for (const auto& [name, value] : enumValues)
        names.push_back(name);
    return names;
}

// isEnum counts only when the class is first added. Classes are held by pointer, so references to
// them stay valid as more are added.
ApiClass& ApiDescription::Class(std::string_view name, bool isEnum) {
    for (auto& c : classes_) {
        if (c->name == name) return *c;
    }
    classes_.push_back(std::make_unique<ApiClass>());
    classes_.back()->name = std::string(name);
    classes_.back()->isEnum = isEnum;
    return *classes_.back();
}

const ApiClass* ApiDescription::Find(std::string_view name) const {
    for (const auto& c : classes_) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}

// A null function stands for no value and reads "nil".
std::string ApiDescription::TypeName(detail::TypeNameFn fn) const {
    return fn ? fn(registry_) : std::string("nil");
}

std::string ApiDescription::FunctionType(const ApiSignature& s) const {
    std::string out = "fun(";
    for (size_t i = 0; i < s.params.size(); ++i) {
        if (i) out += ", ";
        out += ParamName(s, i) + ": " + TypeName(s.params[i]);
    }
    out += ")";
    if (s.result) out += ": " + TypeName(s.result);
    return out;
}

void ApiDescription::Dump(std::ostream& out) const {
    out << "---@meta\n-- Generated from the registrations of the Lua binding layer.\n\n";
    std::set<std::string> parents;
    for (const auto& c : classes_) {
        DeclareParents(out, c->name, parents);
        for (const ApiMember& m : c->members) {
            // The class with the empty name holds global functions, whose own names may be dotted,
            // so their parents need tables too.
            if (c->name.empty()) DeclareParents(out, m.name, parents);
        }
        if (c->isEnum)
            DumpEnum(out, *c);
        else
            DumpClass(out, *c);
    }
}

void ApiDescription::DumpEnum(std::ostream& out, const ApiClass& c) const {
    Summary(out, c.summary);
    out << "---@enum " << c.name << "\n" << c.name << " = {\n";
    for (const auto& [name, value] : c.enumValues)
        out << "    " << name << " = " << value << ",\n";
    out << "}\n\n";
}

void ApiDescription::DumpClass(std::ostream& out, const ApiClass& c) const {
    if (!c.name.empty()) {
        Summary(out, c.summary);
        const ApiMember* make = c.Find("__call");
        for (const ApiSignature& form : make ? make->overloads : std::vector<ApiSignature>{}) {
            if (!form.summary.empty())
                out << "--- " << c.name << "(" << ParamList(form) << "): " << form.summary << "\n";
        }
        out << "---@class " << c.name;
        for (size_t i = 0; i < c.bases.size(); ++i)
            out << (i ? ", " : " : ") << TypeName(c.bases[i]);
        out << "\n";
        for (const ApiMember& m : c.members) {
            if (m.kind == MemberKind::Field || m.kind == MemberKind::StaticField ||
                m.kind == MemberKind::Constant)
                out << "---@field " << m.name << " " << TypeName(m.type)
                    << Trailer(m.summary, AccessNote(m)) << "\n";
            auto op = Operators().find(m.name);
            if (m.kind == MemberKind::MetaMethod && op != Operators().end()) {
                for (const ApiSignature& s : m.overloads) {
                    out << "---@operator " << op->second;
                    if (s.params.size() > 1 && op->second != "unm" && op->second != "len")
                        out << "(" << TypeName(s.params[1]) << ")";
                    out << ": " << TypeName(s.result) << "\n";
                }
            }
            if (m.kind == MemberKind::Constructor) {
                for (const ApiSignature& s : m.overloads)
                    out << "---@overload " << FunctionType(s) << "\n";
            }
        }
        out << c.name << " = {}\n\n";
    }
    for (const ApiMember& m : c.members) {
        if (m.kind == MemberKind::StaticFunction || m.kind == MemberKind::Method)
            DumpCallable(out, c, m);
    }
}

void ApiDescription::DumpCallable(std::ostream& out, const ApiClass& c, const ApiMember& m) const {
    const ApiSignature& first = m.overloads.front();
    Summary(out, m.summary);
    for (size_t i = 0; i < first.params.size(); ++i) {
        std::string_view text =
            i < first.names.size() ? std::string_view(first.names[i].text) : std::string_view();
        out << "---@param " << ParamName(first, i) << " " << TypeName(first.params[i])
            << Trailer(text) << "\n";
    }
    if (first.result) out << "---@return " << TypeName(first.result) << "\n";
    for (size_t i = 1; i < m.overloads.size(); ++i) {
        ApiSignature s = m.overloads[i];
        std::string type = FunctionType(s);
        if (m.kind == MemberKind::Method)
            type.insert(4, s.params.empty() ? "self: " + c.name : "self: " + c.name + ", ");
        out << "---@overload " << type << "\n";
    }
    std::string owner = c.name.empty() ? "" : c.name + (m.kind == MemberKind::Method ? ":" : ".");
    out << "function " << owner << m.name << "(" << ParamList(first) << ") end\n\n";
}

}  // namespace lua
