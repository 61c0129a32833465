/*
 * Defines the used-too-early member of the database exceptions, named "Database Not Initialize
 * Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationNotInitializedException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationNotInitializedException, QMDbFoundationException, "Database Not Initialize Exception")

}  // namespace QMFramework
