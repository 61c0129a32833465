#include "Classes/social/FacebookHelper.h"

FacebookHelper* FacebookHelper::getInstance() {
  static FacebookHelper instance;
  return &instance;
}
