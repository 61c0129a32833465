#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// The database refused the operation (access denied).
QM_DECLARE_EXCEPTION(QMDbFoundationAuthorizationDeniedException, QMDbFoundationException)

}  // namespace QMFramework
