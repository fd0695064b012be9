import type { ComponentChildren } from 'preact';
import type { PermissionSet } from '../access/roles';
import { catalogue } from '../modules/catalogue';
import { ReminderDot } from '../updates/ReminderDot';
import { Icon } from './Icon';
import type { ScreenKey } from './navigation';
import { entryVisible, screenTable } from './screenTable';
import type { Theme } from './theme';

export interface MenuState {
  ecran: ScreenKey;
  moduleId: string;
  permissions: PermissionSet;
  secondaire: boolean;
  theme: Theme;
  navigate: (ecran: ScreenKey, reset?: boolean) => void;
  openModule: (moduleId: string) => void;
  toggleTheme: () => void;
  lock: () => void;
  /** The update reminder dot beside the update entries. */
  rappelMaj: boolean;
}

const icons: Record<ScreenKey, string> = {
  accueil: 'dashboard',
  module: 'liste',
  parametres: 'parametres',
  mises_a_jour: 'rafraichir',
  equipe: 'equipe',
  journal: 'journal',
  formation: 'formation',
  aide: 'aide',
  apropos: 'info',
};

function Item(props: {
  icone: string;
  actif?: boolean;
  onClick: () => void;
  children: ComponentChildren;
}) {
  return (
    <button
      type="button"
      class={`orvane-entree${props.actif ? ' actif' : ''}`}
      onClick={props.onClick}
    >
      <Icon name={props.icone} />
      <span>{props.children}</span>
    </button>
  );
}

/** A menu entry to a screen, under the screen's one name. */
function ScreenItem({ m, ecran }: { m: MenuState; ecran: ScreenKey }) {
  if (!entryVisible(ecran, m.permissions, m.secondaire)) return null;
  const label = screenTable[ecran].titreDefaut;
  return (
    <Item
      icone={icons[ecran]}
      actif={m.ecran === ecran}
      onClick={() => m.navigate(ecran, ecran === 'accueil')}
    >
      {label}
      {ecran === 'mises_a_jour' && <ReminderDot due={m.rappelMaj} />}
    </Item>
  );
}

function ModuleItem({
  m,
  id,
  label,
  icone,
}: {
  m: MenuState;
  id: string;
  label: string;
  icone: string;
}) {
  return (
    <Item
      icone={icone}
      actif={m.ecran === 'module' && m.moduleId === id}
      onClick={() => m.openModule(id)}
    >
      {label}
    </Item>
  );
}

function DrawerBar({ title, onClose }: { title: string; onClose: () => void }) {
  return (
    <div class="orvane-tiroir-barre">
      <button type="button" class="orvane-bouton-texte" onClick={onClose}>
        Retour
      </button>
      <strong>{title}</strong>
      <button type="button" class="orvane-bouton-texte" onClick={onClose}>
        Fermer
      </button>
    </div>
  );
}

function themeEntry(m: MenuState, close: () => void) {
  return (
    <Item
      icone={m.theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
      onClick={() => {
        m.toggleTheme();
        close();
      }}
    >
      {m.theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
    </Item>
  );
}

export function ModulesDrawer({ m, onClose }: { m: MenuState; onClose: () => void }) {
  return (
    <nav class="orvane-tiroir" aria-label="Modules">
      <DrawerBar title="Modules" onClose={onClose} />
      <h3>Navigation</h3>
      <ScreenItem m={m} ecran="accueil" />
      <h3>Modules métier</h3>
      {catalogue.map((d) => (
        <ModuleItem key={d.id} m={m} id={d.id} label={d.nom} icone={d.icone} />
      ))}
      <h3>Compte, Outils & Administration</h3>
      <ScreenItem m={m} ecran="parametres" />
      <ScreenItem m={m} ecran="mises_a_jour" />
      <ScreenItem m={m} ecran="equipe" />
      <ScreenItem m={m} ecran="journal" />
      <ScreenItem m={m} ecran="formation" />
      <ScreenItem m={m} ecran="aide" />
      <ScreenItem m={m} ecran="apropos" />
      <h3>Session & Affichage</h3>
      {themeEntry(m, onClose)}
      <Item icone={m.secondaire ? 'deconnexion' : 'cadenas'} onClick={m.lock}>
        {m.secondaire ? 'Déconnexion Wi-Fi' : 'Verrouiller la session'}
      </Item>
    </nav>
  );
}

export function PlusDrawer({ m, onClose }: { m: MenuState; onClose: () => void }) {
  return (
    <nav class="orvane-tiroir orvane-tiroir-plus" aria-label="Plus">
      <DrawerBar title="Plus" onClose={onClose} />
      <h3>Autres modules</h3>
      {catalogue.slice(3).map((d) => (
        <ModuleItem key={d.id} m={m} id={d.id} label={d.nom} icone={d.icone} />
      ))}
      <h3>Compte, Outils & Administration</h3>
      <ScreenItem m={m} ecran="accueil" />
      <ScreenItem m={m} ecran="parametres" />
      <ScreenItem m={m} ecran="mises_a_jour" />
      <ScreenItem m={m} ecran="equipe" />
      <ScreenItem m={m} ecran="journal" />
      <ScreenItem m={m} ecran="formation" />
      <ScreenItem m={m} ecran="aide" />
      <ScreenItem m={m} ecran="apropos" />
      <h3>Affichage & Session</h3>
      {themeEntry(m, onClose)}
      <Item icone={m.secondaire ? 'deconnexion' : 'cadenas'} onClick={m.lock}>
        {m.secondaire ? 'Déconnexion Wi-Fi' : 'Verrouiller'}
      </Item>
    </nav>
  );
}

export function Sidebar({ m }: { m: MenuState }) {
  return (
    <nav class="orvane-barre-laterale" aria-label="Navigation">
      <ScreenItem m={m} ecran="accueil" />
      {catalogue.map((d) => (
        <ModuleItem key={d.id} m={m} id={d.id} label={d.nom} icone={d.icone} />
      ))}
      <ScreenItem m={m} ecran="equipe" />
      <ScreenItem m={m} ecran="journal" />
      <ScreenItem m={m} ecran="formation" />
      <ScreenItem m={m} ecran="aide" />
      <ScreenItem m={m} ecran="mises_a_jour" />
      <ScreenItem m={m} ecran="apropos" />
    </nav>
  );
}

export function BottomBar({
  m,
  plusOpen,
  onPlus,
}: {
  m: MenuState;
  plusOpen: boolean;
  onPlus: () => void;
}) {
  return (
    <nav class="orvane-barre-bas" aria-label="Navigation rapide">
      {catalogue.slice(0, 3).map((d) => (
        <ModuleItem key={d.id} m={m} id={d.id} label={d.nomCourt} icone={d.icone} />
      ))}
      <Item icone="bouton-plus" actif={plusOpen} onClick={onPlus}>
        Plus
      </Item>
    </nav>
  );
}
