#pragma once

#include "QMFoundation/QMException/QMException.h"

namespace QMFramework {

// Base of the settings-database failures; thrown as is for an unclassified database error.
QM_DECLARE_EXCEPTION(QMDbFoundationException, QMException)

}  // namespace QMFramework
