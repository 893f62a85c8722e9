#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/CoreAPIManage.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/RSAOperation.h"
#include "SekvoSDK/SekvoOperationQueue.h"
#include "SekvoSDK/SymmetricOperation.h"
#include "SekvoTestSupport.h"
#include "platform/foundation/RunLoop.h"

using sekvo::InputStream;
using sekvo::OutputStream;
using namespace std::chrono_literals;

namespace {

// A body that records where and when it ran.
class ProbeOperation : public SekvoOperation {
public:
    std::function<void()> onBody;
    std::string threadName;
    void operationDidStart() override {
        std::lock_guard guard(lock());
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        threadName = name;
        if (onBody) onBody();
        complete();
    }
};

// An input stream that fails after handing out `good` bytes.
class FailingInput : public InputStream {
public:
    explicit FailingInput(std::size_t good) : good_(good) {}

protected:
    long readSome(std::uint8_t* buffer, std::size_t max) override {
        if (given_ >= good_) {
            fail({"test", 5, "the disk went away"});
            return -1;
        }
        std::size_t n = std::min(max, good_ - given_);
        std::fill(buffer, buffer + n, 'z');
        given_ += n;
        return static_cast<long>(n);
    }

private:
    std::size_t good_, given_ = 0;
};

struct Outcome {
    std::optional<sekvo::ResultCode> code;
    int calls = 0;
    bool onMain = false;
    SekvoOperation::SuccessBlock success() {
        return [this](const std::shared_ptr<SekvoOperation>&) { record(0); };
    }
    SekvoOperation::FailureBlock failure() {
        return [this](const std::shared_ptr<SekvoOperation>&, sekvo::ResultCode c) { record(c); };
    }
    void record(sekvo::ResultCode c) {
        code = c;
        ++calls;
        onMain = platform::RunLoop::isMainThread();
    }
    sekvo::ResultCode wait() {
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return code.has_value(); }, 30s));
        return code.value_or(0xEEEE);
    }
};

struct Keys {
    std::string spki, priv;
};
const Keys& keys() {
    static Keys k = [] {
        EVP_PKEY* key = sekvotest::newKey();
        Keys out{sekvotest::spkiText(key), sekvotest::pkcs1PrivateText(key)};
        EVP_PKEY_free(key);
        return out;
    }();
    return k;
}

CoreAPIManage& operationManager() {
    static CoreAPIManage* m = new CoreAPIManage;
    return *m;
}

platform::Bytes bytes(std::size_t n, std::uint8_t v = 'p') { return platform::Bytes(n, v); }

}  // namespace

TEST(SekvoOperation, BodiesRunOneAtATimeOnTheWorkerThreadInOrder) {
    auto queue = std::make_shared<SekvoOperationQueue>();
    queue->setMaxConcurrentOperationCount(5);
    std::atomic<int> inside{0}, maxInside{0};
    std::vector<int> order;
    std::mutex orderMutex;
    std::vector<std::shared_ptr<ProbeOperation>> ops;
    int finishedOnMain = 0;
    for (int i = 0; i < 4; ++i) {
        auto op = std::make_shared<ProbeOperation>();
        EXPECT_FALSE(op->isExecuting());
        EXPECT_FALSE(op->isFinished());
        op->onBody = [&, i] {
            int now = ++inside;
            maxInside = std::max(maxInside.load(), now);
            {
                std::lock_guard l(orderMutex);
                order.push_back(i);
            }
            --inside;
        };
        op->setCompletionBlockWithsuccessFailure(
            [&](const std::shared_ptr<SekvoOperation>&) { finishedOnMain += platform::RunLoop::isMainThread(); }, nullptr);
        ops.push_back(op);
        queue->addOperation(op);
    }
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->operationCount() == 0; }, 30s));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(maxInside.load(), 1);
    EXPECT_EQ(finishedOnMain, 4);
    for (auto& op : ops) {
        EXPECT_EQ(op->threadName, "SEKVOThread");
        EXPECT_TRUE(op->isFinished());
        EXPECT_FALSE(op->isExecuting());
        op->cancel();  // on a finished operation: nothing changes
        EXPECT_FALSE(op->isCancelled());
    }
}

TEST(SekvoOperation, CancelledOperationSkipsItsBodyAndStillLeavesTheQueue) {
    auto queue = std::make_shared<SekvoOperationQueue>();
    auto op = std::make_shared<ProbeOperation>();
    bool ran = false, told = false;
    op->onBody = [&] { ran = true; };
    op->setCompletionBlockWithsuccessFailure([&](auto&) { told = true; }, [&](auto&, auto) { told = true; });
    op->cancel();
    op->cancel();
    EXPECT_TRUE(op->isCancelled());
    queue->addOperation(op);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->operationCount() == 0; }, 30s));
    EXPECT_TRUE(op->isFinished());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(told);
}

TEST(RSAOperation, EncryptedSegmentsAreBase64JoinedByDollar) {
    struct Case {
        std::size_t in, chars;
        std::vector<std::size_t> dollars;
    } cases[] = {{0, 0, {}}, {117, 172, {}}, {118, 345, {172}}, {234, 345, {172}}, {235, 518, {172, 345}}};
    for (const auto& c : cases) {
        auto out = OutputStream::toMemory();
        Outcome o;
        platform::Bytes plain(c.in);
        for (std::size_t i = 0; i < c.in; ++i) plain[i] = static_cast<std::uint8_t>(i);
        operationManager().RSAEncryptOperationOutputStreamPublicKeySuccessFailure(InputStream::withData(plain), out,
                                                                         keys().spki, o.success(), o.failure());
        ASSERT_EQ(o.wait(), 0) << c.in;
        EXPECT_TRUE(o.onMain);
        std::string text = platform::toString(out->data());
        EXPECT_EQ(text.size(), c.chars) << c.in;
        std::vector<std::size_t> dollars;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '$') dollars.push_back(i);
        EXPECT_EQ(dollars, c.dollars) << c.in;
        // Each segment decrypts back to its plain bytes.
        platform::Bytes back;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = std::min(text.find('$', from), text.size());
            platform::Bytes block = sekvo::Base64::decode(text.substr(from, to - from));
            ASSERT_EQ(block.size(), 128u);
            platform::Bytes seg = OpensslUtil::sharedOpensslUtil().decryptionByRSADataLength(keys().priv, block.data(), block.size());
            back.insert(back.end(), seg.begin(), seg.end());
            from = to + 1;
        }
        EXPECT_EQ(back, plain);
    }
}

TEST(RSAOperation, FailuresGiveTheirDirectionsCode) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    // A block whose plain text is the Base64 of three bytes decrypts to those bytes.
    std::string b64 = sekvo::Base64::encode(std::string("xyz"));
    platform::Bytes block = util.encryptionByRSADataLength(keys().spki, reinterpret_cast<const std::uint8_t*>(b64.data()), b64.size());
    EVP_PKEY* other = sekvotest::newKey();
    std::string otherPriv = sekvotest::pkcs1PrivateText(other);
    EVP_PKEY_free(other);

    struct Case {
        const char* what;
        int model;
        std::string key;
        std::shared_ptr<InputStream> in;
        std::shared_ptr<OutputStream> out;
        sekvo::ResultCode code;
        std::string written;
    } cases[] = {
        {"decrypts", 2, keys().priv, InputStream::withData(block), OutputStream::toMemory(), 0, "xyz"},
        {"wrong private key", 2, otherPriv, InputStream::withData(block), OutputStream::toMemory(), 12, ""},
        {"PKCS#1 key where SPKI is read", 1, keys().priv, InputStream::withData(bytes(10)), OutputStream::toMemory(), 11, ""},
        {"input error", 1, keys().spki, std::make_shared<FailingInput>(117), OutputStream::toMemory(), 11, ""},
        {"output full", 1, keys().spki, InputStream::withData(bytes(10)), OutputStream::toBuffer(0), 11, ""},
    };
    for (auto& c : cases) {
        Outcome o;
        if (c.model == 1)
            operationManager().RSAEncryptOperationOutputStreamPublicKeySuccessFailure(c.in, c.out, c.key, o.success(), o.failure());
        else
            operationManager().RSADecryptOperationOutputStreamPrivateKeySuccessFailure(c.in, c.out, c.key, o.success(), o.failure());
        EXPECT_EQ(o.wait(), c.code) << c.what;
        EXPECT_EQ(o.calls, 1) << c.what;
        if (!c.written.empty()) {
            EXPECT_EQ(platform::toString(c.out->data()), c.written) << c.what;
        }
        if (std::string(c.what) == "input error") {
            EXPECT_EQ(c.out->data().size(), 172u);  // the first segment stays
        }
        EXPECT_EQ(c.in->streamStatus() == sekvo::StreamStatus::Closed || c.in->streamStatus() == sekvo::StreamStatus::Error, true);
    }
}

TEST(SymmetricOperation, StreamsThroughTheCipherAndReportsOnlyRealFailures) {
    std::string aes = std::string(16, 'A') + "$" + std::string(16, 'B');
    std::string des = std::string(8, 'A') + "$" + std::string(24, 'B');
    auto run = [](int model, const std::string& key, std::shared_ptr<InputStream> in, std::shared_ptr<OutputStream> out) {
        Outcome o;
        if (model == 1)
            operationManager().symmetricEncryptOperationOutputStreamSymmetricKeySuccessFailure(in, out, key, o.success(), o.failure());
        else
            operationManager().symmetricDecryptOperationOutputStreamSymmetricKeySuccessFailure(in, out, key, o.success(), o.failure());
        return o.wait();
    };
    struct Size {
        std::string key;
        std::size_t plain, cipher;
    } sizes[] = {{aes, 0, 16}, {des, 0, 8}, {aes, 1001, 1008}, {aes, 1024, 1040}, {aes, 1025, 1040}, {des, 3000, 3008}};
    for (const auto& s : sizes) {
        platform::Bytes plain = bytes(s.plain, 'q');
        auto cipher = OutputStream::toMemory();
        ASSERT_EQ(run(1, s.key, InputStream::withData(plain), cipher), 0);
        EXPECT_EQ(cipher->data().size(), s.cipher);
        auto back = OutputStream::toMemory();
        // Whole-block plain texts (1024 bytes) end with an empty last piece: still success.
        EXPECT_EQ(run(2, s.key, InputStream::withData(cipher->data()), back), 0) << s.plain;
        EXPECT_EQ(back->data(), plain) << s.plain;
    }
    // Failures: 11 encrypting, 12 decrypting, whatever the step.
    EXPECT_EQ(run(2, aes, InputStream::withData({}), OutputStream::toMemory()), 12);
    EXPECT_EQ(run(2, aes, InputStream::withData(bytes(17)), OutputStream::toMemory()), 12);
    EXPECT_EQ(run(1, "too$short", InputStream::withData(bytes(5)), OutputStream::toMemory()), 11);
    EXPECT_EQ(run(2, "too$short", InputStream::withData(bytes(16)), OutputStream::toMemory()), 12);
    EXPECT_EQ(run(1, aes, std::make_shared<FailingInput>(2048), OutputStream::toMemory()), 11);
    EXPECT_EQ(run(1, aes, InputStream::withData(bytes(2048)), OutputStream::toBuffer(100)), 11);
}
