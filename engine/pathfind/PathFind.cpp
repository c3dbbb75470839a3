#include "PathFind.h"

namespace vt {

PathFind::~PathFind() {}

}  // namespace vt
