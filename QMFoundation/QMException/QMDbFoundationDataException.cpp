/*
 * Defines the bad-data member of the database exceptions, named "Data Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationDataException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationDataException, QMDbFoundationException, "Data Exception")

}  // namespace QMFramework
