#pragma once
// The application's façade: the manager registry of the shell.

#include "core/framework/Facade.h"

namespace vor {

class AppFacade : public Facade {
public:
    static AppFacade& Instance() {
        static AppFacade facade;
        return facade;
    }
};

} // namespace vor
