// Setting the test process's environment on a POSIX system (tests/win32 has Windows' own).
#include <cstdlib>

#include "fixture.h"

namespace sora::test {

void KeptVariable::Set(const char* value) const {
  if (value) setenv(name_.c_str(), value, 1);
  else unsetenv(name_.c_str());
}

}  // namespace sora::test
