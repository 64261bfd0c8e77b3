#include "widgets/page_group.h"

// Natively there is no screen: groups keep their pages and widgets but paint no pictures.
void PageGroup::captureBackground() {}
void PageGroup::paintBackground() {}
