#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// A database operation was asked for before the database was initialised.
QM_DECLARE_EXCEPTION(QMDbFoundationNotInitializedException, QMDbFoundationException)

}  // namespace QMFramework
