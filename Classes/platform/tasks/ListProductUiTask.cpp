/*
 * Gives InAppStore the stored products, currency and result code.
 */
#include "Classes/platform/tasks/ListProductUiTask.h"

#include "Classes/store/InAppStore.h"

void ListProductUiTask::Run() { InAppStore::getInstance()->updatePrice(products_, currency_, resultCode_); }
