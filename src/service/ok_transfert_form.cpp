#include "service/ok_transfert_form.h"

namespace le {

OKTransfertForm::OKTransfertForm(Station& st) : StationForm(st, "OKTransfert") {}

}  // namespace le
