#pragma once

#include <QObject>
#include <QPointer>

#include <type_traits>

// A non-owning reference to an object that implements `Interface` and is a QObject: it reads
// as null once the object is destroyed, like the weak delegate references of the views.
template <typename Interface> class WeakListener
{
public:
    WeakListener() = default;

    template <typename T> void reset(T *object)
    {
        static_assert(std::is_base_of_v<QObject, T> && std::is_base_of_v<Interface, T>,
                      "a delegate is a QObject that implements the interface");
        m_object = object;
        m_interface = object;
    }
    void reset(std::nullptr_t)
    {
        m_object = nullptr;
        m_interface = nullptr;
    }

    Interface *get() const { return m_object ? m_interface : nullptr; }
    Interface *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> m_object;
    Interface *m_interface = nullptr;
};
