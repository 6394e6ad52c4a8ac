/*
 * Copies one object's described fields in list order, through each field's own routine.
 */
#include "engine/core/field_desc.h"

namespace engine {

void CopyDescribedFields(const std::vector<FieldDesc>& fields, const void* src, void* dst,
                         CopyContext& c) {
  for (auto& f : fields) f.copy(src, dst, c);
}

}  // namespace engine
