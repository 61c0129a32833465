#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// The database file or its template could not be placed at the given path.
QM_DECLARE_EXCEPTION(QMDbFoundationPathInvalidException, QMDbFoundationException)

}  // namespace QMFramework
