/*
 * Defines the unopenable-file member of the database exceptions, named "Open Database File
 * Exception".
 */
#include "QMFoundation/QMException/QMDbFoundationCantOpenFileException.h"

#include <typeinfo>

namespace QMFramework {

QM_IMPLEMENT_EXCEPTION(QMDbFoundationCantOpenFileException, QMDbFoundationException, "Open Database File Exception")

}  // namespace QMFramework
