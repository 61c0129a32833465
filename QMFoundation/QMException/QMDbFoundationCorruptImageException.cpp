/*
 * Defines the damaged-file member of the database exceptions, named "Corrupt Image Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationCorruptImageException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationCorruptImageException, QMDbFoundationException, "Corrupt Image Exception")

}  // namespace QMFramework
