#pragma once
#include <functional>

// Asks condition every 20 ms until it holds or a generous patience (20 s) runs out; the answer
// of the last ask. Guards against a hang only: no test depends on how fast anything happens.
bool eventually(const std::function<bool()>& condition);
