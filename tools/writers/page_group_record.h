// Writer of the page-group record (VIEW), big-endian as readPageGroupRecord takes it back.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/page_group.h"

std::vector<uint8_t> encodePageGroupRecord(const PageGroupRecord& record);
