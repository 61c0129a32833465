#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// The database file is damaged or is not a database.
QM_DECLARE_EXCEPTION(QMDbFoundationCorruptImageException, QMDbFoundationException)

}  // namespace QMFramework
