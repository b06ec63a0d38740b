#pragma once
// Non-owning handles to scene objects and their parts.
//
// The scene owns every object; scripts hold `Ref`s. A Ref to an object that
// was destroyed, or that was never set, is "missing": using it throws
// MissingReference, which the host catches around every hook and every call
// by name. That one mechanism stops an operation at its first missing
// reference without a check in every script.

#include <memory>
#include <stdexcept>
#include <string>

namespace he {

// Thrown when a script uses a missing reference.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Liveness shared by an object and the handles that point at it. The token
// dies the moment the object is destroyed, before its memory goes, so a
// handle whose token lives always points at valid memory. It is made when
// the first handle is taken: most objects and parts never get one, and a
// scene of many would otherwise pay one allocation each.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}  // a copy is a different thing
    Lifetime& operator=(const Lifetime&) { return *this; }

    bool alive() const { return !ended_; }
    std::weak_ptr<char> token() const {
        if (ended_) return {};
        if (!token_) token_ = std::make_shared<char>(0);
        return token_;
    }
    // Marks the owner as gone; every handle to it is missing from now on.
    void end_lifetime() {
        ended_ = true;
        token_.reset();
    }

private:
    mutable std::shared_ptr<char> token_;
    bool ended_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.peek()), token_(other.token()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? target->lifetime().token() : std::weak_ptr<char>{};
    }

    // Whether the handle points at a live target.
    bool valid() const { return ptr_ && !token_.expired(); }
    explicit operator bool() const { return valid(); }

    // The target; throws MissingReference when missing.
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }
    T* get() const {
        if (!valid()) throw MissingReference(std::string("missing ") + T::kind_name() + " reference");
        return ptr_;
    }
    // The target or nullptr, for code that tests before using.
    T* get_if() const { return valid() ? ptr_ : nullptr; }

    // Raw access for the host (copying, state dumps); never dereference it unchecked.
    T* peek() const { return ptr_; }
    const std::weak_ptr<char>& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get_if() == b.get_if(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace he
