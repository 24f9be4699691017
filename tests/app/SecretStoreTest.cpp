#include "platform/SecretStore.h"
#include "platform/gui/KeychainSecretStore.h"
#include "support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QByteArray>

TEST(SecretStoreTest, InMemoryStoreKeepsOneSecretPerAccount)
{
    InMemorySecretStore store;
    QString error = QStringLiteral("stale");
    EXPECT_EQ(store.readSecret(QStringLiteral("UserAccount"), &error), std::nullopt);
    EXPECT_TRUE(error.isNull());
    const QString account = QStringLiteral("UserAccount");
    EXPECT_EQ(store.writeSecret(account, QStringLiteral("pw")), std::nullopt);
    EXPECT_EQ(store.writeSecret(QStringLiteral("PasswordHint"), QStringLiteral("hint")),
              std::nullopt);
    EXPECT_EQ(store.readSecret(QStringLiteral("UserAccount")), QStringLiteral("pw"));
    EXPECT_EQ(store.deleteSecret(QStringLiteral("UserAccount")), std::nullopt);
    EXPECT_EQ(store.readSecret(QStringLiteral("UserAccount")), std::nullopt);
    EXPECT_EQ(store.readSecret(QStringLiteral("PasswordHint")), QStringLiteral("hint"));
}

TEST(SecretStoreTest, FailingStoreReportsItsError)
{
    InMemorySecretStore store;
    store.writeSecret(QStringLiteral("UserAccount"), QStringLiteral("pw"));
    store.setFailure(QStringLiteral("locked"));
    QString error;
    EXPECT_EQ(store.readSecret(QStringLiteral("UserAccount"), &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("locked"));
    EXPECT_EQ(store.writeSecret(QStringLiteral("UserAccount"), QStringLiteral("x")),
              QStringLiteral("locked"));
}

TEST(SecretStoreTest, KeyringWithoutSessionBusIsNotAsked)
{
    const EnvironmentGuard bus("DBUS_SESSION_BUS_ADDRESS");
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR");
    ASSERT_FALSE(KeychainSecretStore::sessionBusConfigured());
    KeychainSecretStore store(QStringLiteral("Stowbook"));
    QString error;
    EXPECT_EQ(store.readSecret(QStringLiteral("UserAccount"), &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(store.writeSecret(QStringLiteral("UserAccount"), QStringLiteral("pw")));
}
