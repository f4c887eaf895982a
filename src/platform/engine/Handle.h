#pragma once

#include <memory>

namespace engine {

/// The life token shared by an engine object and every handle to it. The object clears
/// `alive` when the scene really destroys it (at the end of the frame of the Destroy call).
struct Liveness {
    bool alive = true;
};

/// Base of everything a handle can point at (game objects and components).
class Scene;

class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Liveness>& Life() const { return life_; }

protected:
    friend class Scene;
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

/// A weak reference to a game object or component. It reads as null once the object is
/// destroyed, so a cached reference never dangles. Cheap to copy; main thread only.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <typename U>
    Handle(const Handle<U>& other) : ptr_(other.Get()), life_(ptr_ ? ptr_->Life() : nullptr) {}

    /// The object, or nullptr once it is destroyed (or when the handle was never set).
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace engine
