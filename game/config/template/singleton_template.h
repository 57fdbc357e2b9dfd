#pragma once

#include <new>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/platform/Platform.h"

// The process-wide instance of T, made on first use. T has a public default
// constructor, a virtual destructor and `bool init()`. Main thread only.
template <class T>
class Singleton {
public:
    // Makes the instance and runs its init() on the first call (the result
    // of init() is not looked at); later calls answer the same instance.
    static T* InitInstance() {
        if (!m_pInstance) {
            if (!Create()) return nullptr;
            m_pInstance->init();
        }
        return m_pInstance;
    }

    // As InitInstance(), without init(): for classes that set themselves up
    // on demand.
    static T* Instance() {
        if (!m_pInstance && !Create()) return nullptr;
        return m_pInstance;
    }

    // Drops the instance; the next InitInstance() or Instance() makes a new
    // one.
    static void Purge() {
        T* instance = m_pInstance;
        m_pInstance = nullptr;
        if (!instance) return;
        // The singleton owns one reference; a holder that retained the
        // instance keeps it alive instead of being left with a dangling
        // pointer.
        if constexpr (std::is_base_of_v<engine::Ref, T>)
            instance->release();
        else
            delete instance;
    }

private:
    static bool Create() {
        m_pInstance = new (std::nothrow) T();
        // One of the few fatal checks: nothing works without the service.
        if (!m_pInstance) engine::fatal("m_pInstance !=NULL");
        return m_pInstance != nullptr;
    }

    static inline T* m_pInstance = nullptr;
};
