/*
 * Feeds each fuzz input to the save readers, with logging silenced.
 */
#include "engine/base/log.h"
#include "read_every_way.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::Redirect([](Log::Level, std::string_view) {});
  ReadEveryWay(AsText({data, size}));
  return 0;
}
