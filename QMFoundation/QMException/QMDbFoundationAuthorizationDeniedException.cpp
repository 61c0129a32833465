/*
 * Defines the access-refused member of the database exceptions, shown to callers as "Authorization
 * Denied Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationAuthorizationDeniedException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationAuthorizationDeniedException, QMDbFoundationException, "Authorization Denied Exception")

}  // namespace QMFramework
