/*
 * Defines the common database exception, named "DbFoundation Exception" when thrown itself.
 */
#include "QMFoundation/QMException/QMDbFoundationException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationException, QMException, "DbFoundation Exception")

}  // namespace QMFramework
