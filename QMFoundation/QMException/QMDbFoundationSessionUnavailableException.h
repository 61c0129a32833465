#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// No database session could be had.
QM_DECLARE_EXCEPTION(QMDbFoundationSessionUnavailableException, QMDbFoundationException)

}  // namespace QMFramework
