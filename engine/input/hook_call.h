#pragma once
// Calling a component hook from an input system. Hooks are game code: one that throws is reported
// and the other receivers still get theirs.

#include <exception>
#include <utility>

namespace engine {

class Component;

/// Writes "object 'PATH': TYPE.HOOK failed: WHAT" to the console.
void reportHookFailure(Component& component, const char* hook, const std::exception& e);

template <class F>
void callHook(Component& component, const char* hook, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        reportHookFailure(component, hook, e);
    }
}

}  // namespace engine
