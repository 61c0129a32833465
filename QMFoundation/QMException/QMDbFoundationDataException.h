#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// A statement failed on the data it read or wrote.
QM_DECLARE_EXCEPTION(QMDbFoundationDataException, QMDbFoundationException)

}  // namespace QMFramework
