#include "update/GURequestListState.h"

#include "core/time/HostCoroutineManager.h"
#include "login/sdk/SDKTools.h"
#include "login/sdk/ZtSDK.h"
#include "platform/engine/assets/BoundedJson.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "platform/web/BackgroundTransfer.h"
#include "shell/host/AppConst.h"
#include "update/GUDownList.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GUUnZipList.h"
#include "update/GameUpdateCtrl.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

namespace vor {
namespace fs = std::filesystem;

namespace {
using Tag = ZtSDK::eSDKNodeTag;

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty() || base.back() == '/') {
        return base + name;
    }
    return base + "/" + name;
}

const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        throw std::runtime_error(std::string("missing member \"") + key + "\"");
    }
    return *it;
}

int64_t Number(const nlohmann::json& object, const char* key, int64_t lo, int64_t hi) {
    auto v = GUTool::ParseLong(Member(object, key));
    if (!v || *v < lo || *v > hi) {
        throw std::runtime_error(std::string("member \"") + key + "\" is not a number");
    }
    return *v;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const nlohmann::json& v = Member(object, key);
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_null()) {
        return {};
    }
    return v.dump();
}

constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
} // namespace

GURequestListState::GURequestListState() : m_manager(GUManager::Instance()) {}
GURequestListState::~GURequestListState() {
    *m_alive = false;
}

void GURequestListState::Enter() {
    VOR_HOOK(&GURequestListState::Enter, this);
    GUTool::Log("----------步骤3：请求资源列表");
    m_state = State::RequestList;
    errorCount = 0;
}

bool GURequestListState::Excute() {
    VOR_HOOK(&GURequestListState::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    switch (m_state) {
    case State::RequestList:
        if (GameUpdateCtrl* ctrl = m_manager.Controller()) {
            ctrl->SetProgress(true, GUTool::Text("正在检测版本"), 0.1f);
        }
        m_state = State::None;
        // On the engine's runner, so the request stops with the scene instead of outliving it.
        HostCoroutineManager::Instance()->DoStartCoroutine(RequestList(this, m_alive));
        return false;
    case State::Finish:
        ZtSDK::SetEvent(Tag::CheckUpdate, 0, true, "");
        return true;
    default:
        return false;
    }
}

std::string GURequestListState::RequestUrl(const GUManager& manager) {
    VOR_HOOK(&GURequestListState::RequestUrl, manager);
    return manager.res_url + "resList.do?lang=LANG_ZH_HANS&version=" + std::to_string(manager.resVersion) +
           "&phone=" + PlatformPath + "&channel=" + std::to_string(AppConst::channel()) +
           "&gameVersion=" + std::to_string(AppConst::GameVersion());
}

GURequestListState::Parsed GURequestListState::ParseAnswer(const std::string& text) {
    VOR_HOOK(&GURequestListState::ParseAnswer, this, text);
    Parsed out;
    try {
        // Nesting and sheer count are refused as the parser meets them, before they cost much:
        // a list of maxListEntries entries needs a few values each.
        engine::BoundedJson parsed = engine::ParseBoundedJson(text, kMaxAnswerDepth, 16 * maxListEntries + 64);
        if (!parsed.ok()) {
            throw std::runtime_error(parsed.error);
        }
        const nlohmann::json json = std::move(parsed.value);
        if (!json.is_object()) {
            throw std::runtime_error("the answer is not a JSON object");
        }
        out.result = static_cast<int32_t>(Number(json, "result", kI32Min, kI32Max));
        if (out.result < 0) {
            return out;
        }
        // Everything is read before anything is stored, so a broken answer changes nothing.
        const int64_t version =
            Number(json, "version", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        const int32_t size = static_cast<int32_t>(Number(json, "size", kI32Min, kI32Max));
        const std::string clientUrl = Text(json, "clientPakeageUrl");
        const auto updateType = GUTool::ParseLong(Member(json, "updateType")).value_or(0);
        std::optional<std::string> notice;
        if (auto it = json.find("noticeFileUrl"); it != json.end() && !it->is_null()) {
            notice = GUTool::SafeRelativePath(it->is_string() ? it->get<std::string>() : it->dump());
            if (!notice) {
                throw std::runtime_error("\"noticeFileUrl\" names a path outside its folder");
            }
        }
        const nlohmann::json& datas = Member(json, "datas");
        if (!datas.is_array()) {
            throw std::runtime_error("\"datas\" is not an array");
        }
        if (datas.size() > maxListEntries) {
            throw std::runtime_error("\"datas\" has more than " + std::to_string(maxListEntries) + " entries");
        }
        std::vector<Entry> entries;
        entries.reserve(datas.size());
        for (const nlohmann::json& data : datas) {
            if (!data.is_object()) {
                throw std::runtime_error("an entry of \"datas\" is not an object");
            }
            Entry e;
            auto name = GUTool::SafeRelativePath(Text(data, "name"));
            if (!name) {
                throw std::runtime_error("entry name \"" + Text(data, "name") + "\" leaves its folder");
            }
            e.name = std::move(*name);
            Member(data, "type");
            const nlohmann::json& md5 = Member(data, "md5Code");
            e.md5 = md5.is_null() ? std::string() : Text(data, "md5Code");
            e.len = static_cast<int32_t>(Number(data, "len", 0, kI32Max));
            entries.push_back(std::move(e));
        }
        if (out.result == 1) {
            GUTool::Log("###服务器要求全量更新");
        }
        m_manager.version = version;
        m_manager.size = size;
        m_manager.client_pakeage_url = SDKTools::Instance().GetHostByName(clientUrl);
        m_manager.update_type = updateType == 1   ? GUManager::eClientUpdateType::Force
                                : updateType == 2 ? GUManager::eClientUpdateType::option
                                                  : GUManager::eClientUpdateType::None;
        if (notice) {
            m_manager.notice_file_name = *notice;
        } else {
            log::Info("不存在noticeFileUrl");
        }
        m_manager.file_count = static_cast<int32_t>(entries.size());
        m_entries = std::move(entries);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

void GURequestListState::ReadUnzipSuccessFile() {
    VOR_HOOK(&GURequestListState::ReadUnzipSuccessFile, this);
    const std::string path = m_manager.UnzipSuccessNameFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return;
    }
    auto text = GUTool::ReadTxt(path);
    if (!text) {
        log::Error("!!!!!!!!!! ReadUnzipSuccessFile Exception cannot read " + path);
        return;
    }
    unzip_success_list.clear();
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            GUTool::Log("已解压成功记录 " + line);
            unzip_success_list.push_back(std::move(line));
        }
        start = end + 1;
    }
}

void GURequestListState::SortEntries() {
    VOR_HOOK(&GURequestListState::SortEntries, this);
    const auto unpacked = [this](const std::string& name) {
        return std::find(unzip_success_list.begin(), unzip_success_list.end(), name) != unzip_success_list.end();
    };
    for (const Entry& e : m_entries) {
        const std::string url = Join(m_manager.cdn_url, e.name);
        const std::string local = Join(m_manager.ZipFilePath(), e.name);
        const std::string fileName = url.substr(url.rfind('/') + 1);
        auto down = std::make_shared<GUDownOneFile>(url, local, e.len, e.md5);
        auto unzip = std::make_shared<GUUnOneZip>(local, m_manager.ExternalFilePath(), e.len);
        // Only a complete archive counts as present: its length and MD5 must match.
        bool present = false;
        std::error_code ec;
        if (fs::is_regular_file(local, ec)) {
            const uint64_t length = fs::file_size(local, ec);
            present = !ec && (e.len <= 0 || length == static_cast<uint64_t>(e.len));
            if (present && !e.md5.empty()) {
                present = GUTool::md5File(local) == down->md5;
            }
        }
        (present || unpacked(fileName) ? m_manager.noDownList : m_manager.downOneList).push_back(down);
        (unpacked(fileName) ? m_manager.noUnZipList : m_manager.unOneZipList).push_back(unzip);
    }
    m_entries.clear();
}

Routine GURequestListState::RequestList(GURequestListState* self, std::shared_ptr<bool> alive) {
    // The first step runs inside Excute, so the state is there until the first wait.
    for (;;) {
        GUManager& m = self->m_manager;
        m.downOneList.clear();
        m.unOneZipList.clear();
        m.noDownList.clear();
        m.noUnZipList.clear();
        const std::string url = RequestUrl(m);
        GUTool::Log("请求资源列表url " + url);
        web::BackgroundTransfer::Options options;
        options.url = url;
        options.maxBytes = maxListBytes;
        auto transfer = web::BackgroundTransfer::Start(options);
        float elapsed = 0.0f;
        bool timedOut = false;
        while (!transfer->isDone()) {
            elapsed += engine::Time::deltaTime();
            if (elapsed >= kTimeOutSeconds) {
                timedOut = true;
                break;
            }
            co_yield nullptr;
            if (!*alive) {
                co_return;
            }
        }
        GameUpdateCtrl* ctrl = m.Controller();
        if (timedOut || !transfer->ok()) {
            const std::string error = timedOut ? std::string("time-out") : transfer->error();
            transfer.reset();
            if (self->errorCount <= 1) {
                ++self->errorCount;
                continue;
            }
            if (ctrl != nullptr) {
                ctrl->ActionResourceError();
            }
            GUTool::Log("请求资源列表错误 " + error);
            ZtSDK::SetEvent(Tag::CheckUpdate, 2, false, "error:" + error);
            co_return;
        }
        const std::vector<uint8_t>& body = transfer->bytes();
        const std::string text(body.begin(), body.end());
        transfer.reset();
        GUTool::Log("请求资源列表返回 " + text);
        const Parsed parsed = self->ParseAnswer(text);
        if (parsed.error) {
            log::Error("解析热更Json报错 " + *parsed.error + " " + text.substr(0, 512));
            if (self->errorCount <= 1) {
                ++self->errorCount;
                continue;
            }
            if (ctrl != nullptr) {
                ctrl->ActionResourceError();
            }
            ZtSDK::SetEvent(Tag::CheckUpdate, 2, false, "json analysis error:" + *parsed.error);
            co_return;
        }
        if (parsed.result < 0) {
            if (self->errorCount <= 2) {
                ++self->errorCount;
                continue;
            }
            GUTool::Log("比对版本返回错误: result " + std::to_string(parsed.result) + " url " + url);
            if (ctrl != nullptr) {
                ctrl->ActionResourceError();
            }
            ZtSDK::SetEvent(Tag::CheckUpdate, 2, false,
                            "error:check version result " + std::to_string(parsed.result) + " url " + url, false, false,
                            parsed.result);
            co_return;
        }
        ZtSDK::SetEvent(Tag::CheckUpdate, 2, true, "");
        self->ReadUnzipSuccessFile();
        if (ctrl != nullptr) {
            ctrl->ShowVersion();
            ctrl->SetProgress(true, GUTool::Text("正在检测版本"), 0.53f);
        }
        self->SortEntries();
        if (ctrl != nullptr) {
            ctrl->SetProgress(true, GUTool::Text("正在检测版本"), 0.9f);
        }
        self->m_state = State::Finish;
        co_return;
    }
}

} // namespace vor
