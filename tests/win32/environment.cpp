// Setting the test process's environment on Windows.
#include <cstdlib>

#include "fixture.h"

namespace sora::test {

void KeptVariable::Set(const char* value) const { _putenv_s(name_.c_str(), value ? value : ""); }

}  // namespace sora::test
