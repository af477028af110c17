// Components the scene data carries that do nothing: kept so those scenes load as they are.

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

class DoUpdown : public furrow::Behaviour {};
class drawtexture : public furrow::Behaviour {};
class Problem : public furrow::Behaviour {};

FURROW_TYPE(DoUpdown) {}
FURROW_TYPE(drawtexture) {}
FURROW_TYPE(Problem) {}

} // namespace furrowdale
