/*
 * Passes the window's show and hide events to the store, which hears of hiding before the onHidden
 * listeners do.
 */
#include "store/store_enable_disable.h"

#include "store/store_manager.h"

namespace wexo::store {

void StoreEnableDisable::OnEnable() {
    if (StoreManager::instance) StoreManager::instance->StoreEnabled();
}

void StoreEnableDisable::OnDisable() {
    if (StoreManager::instance) StoreManager::instance->StoreDisabled();
    onHidden.Invoke();
}

}  // namespace wexo::store
