#pragma once

// Told by a banner design when its banner is tapped.
class VeltoNotificatorDelegate {
public:
    virtual ~VeltoNotificatorDelegate() = default;
    virtual void Touched() = 0;
};
