#pragma once

namespace Velmora::Serialization {

class IDataSerializer;
class GamePersisters;

// A persistent store: one data record and (if persistent) one file in the data folder.
class IPersister {
public:
    virtual ~IPersister() = default;
    virtual void Save(IDataSerializer& serializer) = 0;
    virtual void Reset(IDataSerializer& serializer) = 0;
    virtual void Init(IDataSerializer& serializer) = 0;
    virtual void StartPersister(GamePersisters& persisters) = 0;
};

// Names the persister's data record.
template <class T>
class IPersisterOf : public IPersister {
public:
    using DataType = T;
};

}  // namespace Velmora::Serialization
