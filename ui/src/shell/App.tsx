import { useEffect, useState } from 'preact/hooks';
import { identity } from '../platform/identity';

// Start-up placeholder: the shell replaces this with the screen table.
export function App() {
  const [ready, setReady] = useState(false);
  useEffect(() => setReady(true), []);
  return <main>{ready ? identity.nom : `Chargement de ${identity.nom}…`}</main>;
}
