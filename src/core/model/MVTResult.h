#pragma once

// The result codes a model answers its delegate with. They are plain ints, as the delegate
// protocol carries them, so they compare with any code a delegate is told.
namespace MVTResult
{
// The reply was read; the model holds what it said.
constexpr int Success = 0;
// The server answered but turned the request down, or its reply could not be used.
constexpr int Refused = 1;
// No usable answer: the transfer failed, or the model reads any bad reply as a failure.
constexpr int Failed = -1;
} // namespace MVTResult
