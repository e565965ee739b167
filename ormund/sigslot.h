// Signals and connections: newest handler first, self-deleting handlers, owning connections.
#pragma once

class SignalConnection;
class SignalBase;

// Base of every connected handler; destroying it unlinks it from its signal and clears the
// connection that owns it. A handler is alive exactly while it is connected.
class SignalHandler {
 public:
    SignalHandler() : m_backlink(nullptr), m_prev(nullptr), m_next(nullptr) {}
    SignalHandler(const SignalHandler&) = delete;
    SignalHandler& operator=(const SignalHandler&) = delete;
    virtual ~SignalHandler();

 private:
    friend class SignalConnection;
    friend class SignalBase;

    SignalHandler** m_backlink;  // the owning connection's handler word, or null
    SignalHandler** m_prev;      // the link that points to this handler: the head or a next
    SignalHandler* m_next;
};

// The list of handlers shared by every signal type. Destroying it deletes the handlers still
// connected, so connections that outlive their signal hold null.
class SignalBase {
 public:
    SignalBase() : m_head(nullptr) {}
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    ~SignalBase();

 protected:
    // Links the handler at the head of the list and returns it.
    SignalHandler* link(SignalHandler* h);
    SignalHandler* first() const { return m_head; }
    static SignalHandler* nextOf(const SignalHandler* h) { return h->m_next; }

 private:
    SignalHandler* m_head;
};

// Owns one handler (or none). Destroying or reassigning it deletes, and so disconnects, the
// handler it held.
class SignalConnection {
 public:
    SignalConnection(SignalHandler* handler = nullptr);
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection();

    // Adopts the handler; the same handler again changes nothing.
    SignalConnection& operator=(SignalHandler* handler);

    SignalHandler* get() const { return m_handler; }

 private:
    SignalHandler* m_handler;
};

class Signal0 : public SignalBase {
 public:
    class Handler : public SignalHandler {
     public:
        virtual void call() = 0;
    };

    template <class T>
    class ObjHandler : public Handler {
     public:
        ObjHandler(T* obj, void (T::*fn)()) : m_obj(obj), m_fn(fn) {}
        void call() override { (m_obj->*m_fn)(); }

     private:
        T* m_obj;
        void (T::*m_fn)();
    };

    class StaticHandler : public Handler {
     public:
        explicit StaticHandler(void (*fn)()) : m_fn(fn) {}
        void call() override { m_fn(); }

     private:
        void (*m_fn)();
    };

    // Connects a handler at the head of the list and returns it.
    template <class O, class T>
    SignalHandler* add(O* obj, void (T::*fn)())
    {
        return link(new ObjHandler<T>(obj, fn));
    }
    SignalHandler* add(void (*fn)()) { return link(new StaticHandler(fn)); }

    // Calls every handler, newest first. A handler may delete itself during its call.
    void raise()
    {
        SignalHandler* h = first();
        while (h != nullptr) {
            SignalHandler* next = nextOf(h);
            static_cast<Handler*>(h)->call();
            h = next;
        }
    }
};

template <class A>
class Signal1 : public SignalBase {
 public:
    class Handler : public SignalHandler {
     public:
        virtual void call(A a) = 0;
    };

    template <class T>
    class ObjHandler : public Handler {
     public:
        ObjHandler(T* obj, void (T::*fn)(A)) : m_obj(obj), m_fn(fn) {}
        void call(A a) override { (m_obj->*m_fn)(a); }

     private:
        T* m_obj;
        void (T::*m_fn)(A);
    };

    template <class T>
    class ObjHandlerNA : public Handler {
     public:
        ObjHandlerNA(T* obj, void (T::*fn)()) : m_obj(obj), m_fn(fn) {}
        void call(A) override { (m_obj->*m_fn)(); }

     private:
        T* m_obj;
        void (T::*m_fn)();
    };

    class StaticHandler : public Handler {
     public:
        explicit StaticHandler(void (*fn)(A)) : m_fn(fn) {}
        void call(A a) override { m_fn(a); }

     private:
        void (*m_fn)(A);
    };

    class StaticHandlerNA : public Handler {
     public:
        explicit StaticHandlerNA(void (*fn)()) : m_fn(fn) {}
        void call(A) override { m_fn(); }

     private:
        void (*m_fn)();
    };

    // Connects a handler at the head of the list and returns it.
    template <class O, class T>
    SignalHandler* add(O* obj, void (T::*fn)(A))
    {
        return this->link(new ObjHandler<T>(obj, fn));
    }
    template <class O, class T>
    SignalHandler* add(O* obj, void (T::*fn)())
    {
        return this->link(new ObjHandlerNA<T>(obj, fn));
    }
    SignalHandler* add(void (*fn)(A)) { return this->link(new StaticHandler(fn)); }
    SignalHandler* add(void (*fn)()) { return this->link(new StaticHandlerNA(fn)); }

    // Calls every handler, newest first. A handler may delete itself during its call.
    void raise(A a)
    {
        SignalHandler* h = this->first();
        while (h != nullptr) {
            SignalHandler* next = SignalBase::nextOf(h);
            static_cast<Handler*>(h)->call(a);
            h = next;
        }
    }
};

template <class A, class B>
class Signal2 : public SignalBase {
 public:
    class Handler : public SignalHandler {
     public:
        virtual void call(A a, B b) = 0;
    };

    template <class T>
    class ObjHandler : public Handler {
     public:
        ObjHandler(T* obj, void (T::*fn)(A, B)) : m_obj(obj), m_fn(fn) {}
        void call(A a, B b) override { (m_obj->*m_fn)(a, b); }

     private:
        T* m_obj;
        void (T::*m_fn)(A, B);
    };

    template <class T>
    class ObjHandlerNA : public Handler {
     public:
        ObjHandlerNA(T* obj, void (T::*fn)()) : m_obj(obj), m_fn(fn) {}
        void call(A, B) override { (m_obj->*m_fn)(); }

     private:
        T* m_obj;
        void (T::*m_fn)();
    };

    class StaticHandler : public Handler {
     public:
        explicit StaticHandler(void (*fn)(A, B)) : m_fn(fn) {}
        void call(A a, B b) override { m_fn(a, b); }

     private:
        void (*m_fn)(A, B);
    };

    class StaticHandlerNA : public Handler {
     public:
        explicit StaticHandlerNA(void (*fn)()) : m_fn(fn) {}
        void call(A, B) override { m_fn(); }

     private:
        void (*m_fn)();
    };

    // Connects a handler at the head of the list and returns it.
    template <class O, class T>
    SignalHandler* add(O* obj, void (T::*fn)(A, B))
    {
        return this->link(new ObjHandler<T>(obj, fn));
    }
    template <class O, class T>
    SignalHandler* add(O* obj, void (T::*fn)())
    {
        return this->link(new ObjHandlerNA<T>(obj, fn));
    }
    SignalHandler* add(void (*fn)(A, B)) { return this->link(new StaticHandler(fn)); }
    SignalHandler* add(void (*fn)()) { return this->link(new StaticHandlerNA(fn)); }

    // Calls every handler, newest first. A handler may delete itself during its call.
    void raise(A a, B b)
    {
        SignalHandler* h = this->first();
        while (h != nullptr) {
            SignalHandler* next = SignalBase::nextOf(h);
            static_cast<Handler*>(h)->call(a, b);
            h = next;
        }
    }
};
