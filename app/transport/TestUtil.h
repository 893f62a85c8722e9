#pragma once
// A developer's check of the plain-JSON path to the message port; no screen
// uses it.
class TestUtil {
public:
    // Sends "queryHotSearchCountries" with the signed-in user's number and
    // token; the reply is not looked at.
    static void testRequest();
};
