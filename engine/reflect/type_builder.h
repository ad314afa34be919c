#pragma once
// What a component type's static bind() uses to declare its scene fields and its methods:
//   static void bind(TypeBuilder<Probe>& t) {
//       t.field("speed", &Probe::speed);                  // read straight into the member
//       t.property("fillAmount", &Image::setFillAmount);   // read through a validating setter
//       t.method("Play", &Probe::Play);                    // no argument, or one int, float,
//                                                          // string, bool or GameObject*
//       t.messageField("Message", &Tip::Message);          // text naming a method, checked at load
//       t.base<Collider2D>();                              // found by getComponent<Collider2D>
//       t.sendsUpward(kDoneMessage);                       // a message its code sends, checked too
//   }
// Every class between the type and Component that code looks components up by, interfaces mixed
// in included, is declared with base<>().
// A method returning a Routine starts that routine on the component when called by name.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/reflect/field_codec.h"

namespace engine {

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Arg& a) { return std::get<ObjectRef>(a).get(); }
};

template <class R>
void finishCall(Component& c, R&& result) {
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) c.startRoutine(std::forward<R>(result));
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields_.push_back({std::move(name), std::string(FieldCodec<V>::name),
                                 [member](Component& o, const nlohmann::json& j, ReadContext& ctx) {
                                     return FieldCodec<V>::read(j, static_cast<T&>(o).*member, ctx);
                                 }});
        if constexpr (copiesAsValue<V>)
            type_.fields_.back().copy = [member](Component& to, const Component& from) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
        return *this;
    }

    /// How the field just declared through a setter is copied from one built component to another
    /// (what the setter keeps is the type's own): a property without one leaves the type's objects
    /// uncopiable (see copyObject in prefab.h).
    TypeBuilder& copiedBy(void (*copy)(T& to, const T& from)) {
        type_.fields_.back().copy = [copy](Component& to, const Component& from) {
            copy(static_cast<T&>(to), static_cast<const T&>(from));
        };
        return *this;
    }

    /// A text field naming the parameterless method an upward message from the object calls: a
    /// scene load fails unless a component on the object or one of its ancestors has it.
    template <class C>
    TypeBuilder& messageField(std::string name, std::string C::*member) {
        return methodNameField(std::move(name), member, NamesMethod::Upward);
    }
    /// A text field naming a parameterless method of this type that it invokes by name later: a
    /// scene load fails unless the type has it.
    template <class C>
    TypeBuilder& invokeField(std::string name, std::string C::*member) {
        return methodNameField(std::move(name), member, NamesMethod::OfOwner);
    }

    /// An upward message the component's own code sends (`sendMessageUpwards(name)`): a scene load
    /// fails unless a component on the object or one of its ancestors has that parameterless method.
    TypeBuilder& sendsUpward(std::string name) {
        type_.upwardMessages_.push_back(
            [name = std::move(name)](const Component&) -> std::string_view { return name; });
        return *this;
    }
    /// The same for a message that depends on the instance's fields: `message` returns the name
    /// the instance sends (empty: none); the code sends what it returns.
    template <class C>
    TypeBuilder& sendsUpward(std::string_view (C::*message)() const) {
        static_assert(std::is_base_of_v<C, T>);
        type_.upwardMessages_.push_back(
            [message](const Component& c) { return (static_cast<const T&>(c).*message)(); });
        return *this;
    }

    template <class V, class C>
    TypeBuilder& property(std::string name, void (C::*setter)(V)) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::decay_t<V>;
        type_.fields_.push_back({std::move(name), std::string(FieldCodec<Value>::name),
                                 [setter](Component& o, const nlohmann::json& j, ReadContext& ctx) {
                                     Value v{};
                                     if (!FieldCodec<Value>::read(j, v, ctx)) return false;
                                     (static_cast<T&>(o).*setter)(std::move(v));
                                     return true;
                                 }});
        return *this;
    }

    template <class R, class C>
    TypeBuilder& method(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.methods_.push_back({std::move(name), ArgKind::None, [fn](Component& c, const Arg&) {
                                      if constexpr (std::is_void_v<R>)
                                          (static_cast<T&>(c).*fn)();
                                      else
                                          detail::finishCall(c, (static_cast<T&>(c).*fn)());
                                  },
                                  MethodKey::of(fn)});
        return *this;
    }

    template <class R, class C, class A>
    TypeBuilder& method(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Traits = detail::ArgTraits<std::decay_t<A>>;
        type_.methods_.push_back({std::move(name), Traits::kind,
                                  [fn](Component& c, const Arg& a) {
                                      if constexpr (std::is_void_v<R>)
                                          (static_cast<T&>(c).*fn)(Traits::get(a));
                                      else
                                          detail::finishCall(c, (static_cast<T&>(c).*fn)(Traits::get(a)));
                                  },
                                  MethodKey::of(fn)});
        return *this;
    }

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        if (!type_.findFacet(typeKey<B>()))
            type_.facets_.push_back({typeKey<B>(), [](Component* c) -> void* {
                                         return static_cast<B*>(static_cast<T*>(c));
                                     }});
        return *this;
    }

private:
    template <class C>
    TypeBuilder& methodNameField(std::string name, std::string C::*member, NamesMethod names) {
        static_assert(std::is_base_of_v<C, T>);
        field(std::move(name), member);
        type_.fields_.back().namesMethod = names;
        type_.fields_.back().methodName = [member](const Component& o) -> const std::string& {
            return static_cast<const T&>(o).*member;
        };
        return *this;
    }

    ComponentType& type_;
};

}  // namespace engine
