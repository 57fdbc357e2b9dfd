#pragma once

namespace testing_support {

class Harness;

// Lets the background opacity-mask builds finish and their callbacks come,
// a frame at a time, waiting for the builder's threads in real time (about
// five seconds at most); whether none is pending any more. The virtual
// clock alone cannot wait for them: on a loaded machine a few hundred
// frames pass before a build is done.
bool WaitForMaskBuilds(Harness& harness);

}  // namespace testing_support
