#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Stands in for a store's game service, and keeps achievements in the data folder. There is no store, so there is no
// player to sign in either.
namespace GameService {

using Completion = std::function<void(bool succeeded)>;

// Nothing answers a sign-in, so `completion` is never called.
void Authenticate(const Completion& completion = {});
// An achievement is recorded once, when it reaches 100 percent. `completion` is told before the call returns.
void ReportProgress(std::string_view achievement, double percent, const Completion& completion = {});
// In the order they were reported. One whose write failed is kept, and the next write takes it along.
std::vector<std::string> Achievements();
// Drops the achievements that are waiting to be written, as a new run would.
void Forget();

}  // namespace GameService
