#include "Classes/model/data/UserDataQueue.h"

bool UserDataQueue::insertProfile(int, float, float, float) { return false; }
