/*
 * Passes the stored status and both strings to FacebookHelper's wall-post handler.
 */
#include "Classes/platform/tasks/CWallPostedUiTask.h"

#include "Classes/social/FacebookHelper.h"

void CWallPostedUiTask::Run() { FacebookHelper::getInstance()->OnWallPostedUiTask(status_, first_, second_); }
