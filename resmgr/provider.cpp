// The interface of one source of resources of the resource manager.
#include "resmgr/provider.h"

#include "resmgr/manager.h"

ResProvider::ResProvider() : m_manager(nullptr) {}

ResProvider::~ResProvider()
{
    if (m_manager != nullptr) {
        m_manager->detachProvider(this);
    }
}
