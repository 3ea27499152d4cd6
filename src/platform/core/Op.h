#pragma once
// Operations reachable by name: delayed calls, animation events, UI bindings and named
// notifications all go through one table per component class.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tb {

class Component;
class Co;

struct OpArg {
    enum class Kind : unsigned char { None, Int, Float, String };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0.0f;
    std::string s;

    static OpArg none() { return {}; }
    static OpArg ofInt(int v) { return {Kind::Int, v, static_cast<float>(v), {}}; }
    static OpArg ofFloat(float v) { return {Kind::Float, static_cast<int>(v), v, {}}; }
    static OpArg ofString(std::string v) { return {Kind::String, 0, 0.0f, std::move(v)}; }
    // Numbers convert between each other; a missing argument reads as zero or empty, as an
    // event with no parameter does.
    int asInt() const { return kind == Kind::Float ? static_cast<int>(f) : i; }
    float asFloat() const { return kind == Kind::Int ? static_cast<float>(i) : f; }
    const std::string& asString() const { return s; }
};

class OpTable {
public:
    using Thunk = std::function<void(Component&, const OpArg&)>;
    struct Entry {
        OpArg::Kind kind = OpArg::Kind::None;
        Thunk call;
    };

    explicit OpTable(const OpTable* parent = nullptr) : parent_(parent) {}

    template <class T>
    OpTable& add(std::string name, void (T::*m)()) {
        return put(std::move(name), OpArg::Kind::None,
                   [m](Component& c, const OpArg&) { (static_cast<T&>(c).*m)(); });
    }
    template <class T>
    OpTable& add(std::string name, void (T::*m)(int)) {
        return put(std::move(name), OpArg::Kind::Int,
                   [m](Component& c, const OpArg& a) { (static_cast<T&>(c).*m)(a.asInt()); });
    }
    template <class T>
    OpTable& add(std::string name, void (T::*m)(float)) {
        return put(std::move(name), OpArg::Kind::Float,
                   [m](Component& c, const OpArg& a) { (static_cast<T&>(c).*m)(a.asFloat()); });
    }
    template <class T>
    OpTable& add(std::string name, void (T::*m)(const std::string&)) {
        return put(std::move(name), OpArg::Kind::String, [m](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*m)(a.asString());
        });
    }
    template <class T>
    OpTable& add(std::string name, void (T::*m)(std::string)) {
        return put(std::move(name), OpArg::Kind::String, [m](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*m)(a.asString());
        });
    }
    // Operations that return a waiting sequence start it on the component when called by name.
    template <class T, class... A>
    OpTable& add(std::string name, Co (T::*m)(A...));

    const Entry* find(std::string_view name) const;

private:
    OpTable& put(std::string name, OpArg::Kind kind, Thunk fn) {
        table_[std::move(name)] = Entry{kind, std::move(fn)};
        return *this;
    }
    const OpTable* parent_;
    std::map<std::string, Entry, std::less<>> table_;
};

}  // namespace tb

// Declares a component's operations once, inheriting its base class's table:
//   TB_OPS(Component, Fighter, t.add("Punch", &Self::Punch); t.add("Hit", &Self::Hit);)
#define TB_OPS(BASE, CLASS, ...)                                            \
    static const ::tb::OpTable& opTable() {                                 \
        static const ::tb::OpTable table = [] {                             \
            ::tb::OpTable t(&BASE::opTable());                              \
            using Self = CLASS;                                             \
            __VA_ARGS__;                                                    \
            return t;                                                       \
        }();                                                                \
        return table;                                                       \
    }                                                                       \
    const ::tb::OpTable* ops() const override { return &opTable(); }
