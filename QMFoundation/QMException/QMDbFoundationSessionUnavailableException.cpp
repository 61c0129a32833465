/*
 * Defines the no-session member of the database exceptions, which displayText() introduces as
 * "Session Unavailable Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationSessionUnavailableException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationSessionUnavailableException, QMDbFoundationException, "Session Unavailable Exception")

}  // namespace QMFramework
