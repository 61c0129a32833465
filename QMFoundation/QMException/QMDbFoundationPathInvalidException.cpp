/*
 * Defines the bad-path member of the database exceptions, named "Invalid source or destination
 * path".
 */
#include "QMFoundation/QMException/QMDbFoundationPathInvalidException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationPathInvalidException, QMDbFoundationException, "Invalid source or destination path")

}  // namespace QMFramework
