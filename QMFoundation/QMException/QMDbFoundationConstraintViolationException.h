#pragma once

#include "QMFoundation/QMException/QMDbFoundationException.h"

namespace QMFramework {

// A statement broke a constraint of the schema.
QM_DECLARE_EXCEPTION(QMDbFoundationConstraintViolationException, QMDbFoundationException)

}  // namespace QMFramework
