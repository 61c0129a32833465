#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// The database file could not be opened.
QM_DECLARE_EXCEPTION(QMDbFoundationCantOpenFileException, QMDbFoundationException)

}  // namespace QMFramework
