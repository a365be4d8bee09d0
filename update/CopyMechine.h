#pragma once
// Login.CopyMechine: the second start-up step. With the resource update off it copies every
// file of the packaged "files.txt" from the packaged content into the data folder, once per
// application version, and records that version in "Version.txt". Listed paths must stay
// under the content folder; a line naming another path is skipped with an error line.
// Every file is replaced atomically.

#include "login/LoginMechineLmp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vor {
class GameUpdateCtrl;
}

namespace vor::Login {

class CopyMechine : public LoginMechineLmp {
public:
    enum class CopyStatus : int32_t { None = 0, Check = 1, Checking = 2, Copy = 3, Copying = 4, Finish = 5 };

    explicit CopyMechine(GameUpdateCtrl* controller) : m_controller(controller) {}
    void Enter() override;
    bool Excute() override;
    void Exit() override;

    CopyStatus Status() const { return m_curStatus; }
    bool isNeedCopy = false;

private:
    void CheckExtractResource();
    void CheckNeedCopyLuaFiles();
    void OnExtractResourceBegin();
    // One listed file per call; true after the last.
    bool OnExtractResourceStep();
    void OnExtractResourceEnd();

    GameUpdateCtrl* m_controller;
    CopyStatus m_curStatus = CopyStatus::Check;
    std::vector<std::string> m_needCopyFiles;
    std::string m_filesWrite; // the copy list, written whole at the end
    std::size_t m_next = 0;
    int m_counter = 1;
};

} // namespace vor::Login
