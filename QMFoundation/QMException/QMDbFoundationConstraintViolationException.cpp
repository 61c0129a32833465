/*
 * Defines the broken-constraint member of the database exceptions, which displayText() introduces
 * as "Constraint Violation Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationConstraintViolationException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationConstraintViolationException, QMDbFoundationException, "Constraint Violation Exception")

}  // namespace QMFramework
