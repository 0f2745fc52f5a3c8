#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Stands in for a store's game service: it always signs the player in, and keeps achievements in the data folder.
// Handlers are told of success before the call returns.
namespace GameService {

using Completion = std::function<void(bool succeeded)>;

void Authenticate(const Completion& completion = {});
bool IsAuthenticated();
// Fails unless signed in. An achievement is recorded once, when it reaches 100 percent.
void ReportProgress(std::string_view achievement, double percent, const Completion& completion = {});
// In the order they were reported. One whose write failed is kept, and the next write takes it along.
std::vector<std::string> Achievements();
// Drops the achievements that are waiting to be written, as a new run would.
void Forget();

}  // namespace GameService
