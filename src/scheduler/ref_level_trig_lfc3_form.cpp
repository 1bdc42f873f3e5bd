#include "scheduler/ref_level_trig_lfc3_form.h"

namespace le {

RefLevelTrigLFC3Form::RefLevelTrigLFC3Form(Station& st) : StationForm(st, "RefLevelTrigLFC3") {}

}  // namespace le
