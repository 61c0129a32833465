/*
 * Passes the stored status and both strings to FacebookHelper's request handler.
 */
#include "Classes/platform/tasks/CRequestSentUiTask.h"

#include "Classes/social/FacebookHelper.h"

void CRequestSentUiTask::Run() { FacebookHelper::getInstance()->OnRequestSentUiTask(status_, first_, second_); }
