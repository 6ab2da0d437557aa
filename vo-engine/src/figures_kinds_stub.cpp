// Placeholder bodies of the further figure kinds: each gives nothing until
// its real body lands. A kind's placeholder is deleted here when its own
// source file defines it.
#include "figures_kinds.hpp"

namespace vo {


}  // namespace vo
